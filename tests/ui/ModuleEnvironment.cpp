// What the loader does for the module when it is loaded into a program, done once for this test
// program after its static objects are made: the module object is set up under an instance of
// its own (its resources registered there), and taken down at the end.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include "shellext/TessarelModule.h"

namespace {

char g_moduleImage; // the instance stands for the module's loaded image

class ModuleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        CTessarelModule::Get().Init(&g_moduleImage);
    }
    void TearDown() override { CTessarelModule::Get().Term(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

} // namespace
