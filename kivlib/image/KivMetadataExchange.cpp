// The exchange operations of CKivMetadata. The XML, text and Excel exchange formats implement
// them; until then each answers E_NOTIMPL and writes or reads nothing.
#include "kivlib/image/KivMetadata.h"

namespace KIVLib {

int CKivMetadata::WriteXml(TiXmlElement* /*familyElement*/, TagGroupSelector /*selector*/)
{
    return E_NOTIMPL;
}

int CKivMetadata::WriteXmlSelected(TiXmlElement* /*familyElement*/, CSimpleArray<TagKey> /*keys*/,
                                   TagGroupSelector /*selector*/)
{
    return E_NOTIMPL;
}

int CKivMetadata::ReadXml(TiXmlElement* /*firstProperty*/)
{
    return E_NOTIMPL;
}

int CKivMetadata::WriteSqlInserts(IDbDatabase* /*database*/, TagGroupSelector /*selector*/)
{
    return E_NOTIMPL;
}

int CKivMetadata::WriteSqlInsertsSelected(IDbDatabase* /*database*/, CSimpleArray<TagKey> /*keys*/,
                                          TagGroupSelector /*selector*/)
{
    return E_NOTIMPL;
}

int CKivMetadata::WriteTextLines(HANDLE /*file*/, TagGroupSelector /*selector*/)
{
    return E_NOTIMPL;
}

int CKivMetadata::WriteTextLinesSelected(HANDLE /*file*/, CSimpleArray<TagKey> /*keys*/,
                                         TagGroupSelector /*selector*/)
{
    return E_NOTIMPL;
}

} // namespace KIVLib
