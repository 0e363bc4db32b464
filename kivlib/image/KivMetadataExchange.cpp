// The exchange operations of CKivMetadata that the XML and text exchange formats will implement;
// until then each answers E_NOTIMPL and writes or reads nothing. The Excel rows are in exchange/.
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
