// The image document's XML and text exports and imports. Each answers S_OK whatever happens:
// a file that cannot be written is not written, one that cannot be read imports nothing.
#include "kivlib/image/KivImage.h"

#include "exchange/TextExchange.h"
#include "exchange/XmlExchange.h"

namespace KIVLib {

HRESULT CKivImage::ExportXml(const char* path)
{
    SaveXmlDocument(path, m_pMetadata.Get(), nullptr);
    return S_OK;
}

HRESULT CKivImage::ExportXmlSelected(const char* path, CSimpleArray<TagKey> keys)
{
    SaveXmlDocument(path, m_pMetadata.Get(), &keys);
    return S_OK;
}

HRESULT CKivImage::ImportXml(const char* path)
{
    LoadXmlDocument(path, m_pMetadata.Get());
    return S_OK;
}

HRESULT CKivImage::ExportText(const char* path)
{
    SaveTextDocument(path, m_pMetadata.Get(), nullptr);
    return S_OK;
}

HRESULT CKivImage::ExportTextSelected(const char* path, CSimpleArray<TagKey> keys)
{
    SaveTextDocument(path, m_pMetadata.Get(), &keys);
    return S_OK;
}

HRESULT CKivImage::ImportText(const char* path)
{
    LoadTextDocument(path, m_pMetadata.Get());
    return S_OK;
}

} // namespace KIVLib
