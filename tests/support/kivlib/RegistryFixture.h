// A tags registry engine filled by the four dictionary builders, as the registry's construction
// fills it, alive for the length of one test.
#pragma once

#include <gtest/gtest.h>

#include "kivlib/dictionary/DictionaryBuilders.h"
#include "kivlib/registry/TagsRegistryServer.h"

namespace KIVLib {

// The engine becomes the process-wide one (GetTagsRegistry) while the object lives.
class BuiltRegistry
{
public:
    BuiltRegistry()
    {
        BuildFileTags();
        BuildExifTags();
        BuildIptcTags();
        BuildXmpTags();
    }

    CTagsRegistryServer& Server() { return m_server; }

private:
    CTagsRegistryServer m_server;
};

class RegistryFixture : public ::testing::Test
{
protected:
    CTagsRegistryServer& Registry() { return m_registry.Server(); }

private:
    BuiltRegistry m_registry;
};

} // namespace KIVLib
