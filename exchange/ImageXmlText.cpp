// The image document's XML and text exports and imports.
#include "kivlib/image/KivImage.h"

#include "exchange/TextExchange.h"
#include "exchange/XmlExchange.h"

namespace KIVLib {

HRESULT CKivImage::ExportXml(const char* path)
{
    return ExportXml(path, nullptr);
}

// The report is left untouched; a failure shows only in the returned HRESULT.
HRESULT CKivImage::ExportXml(const char* path, ExchangeReport*)
{
    return SaveXmlDocument(path, m_pMetadata.Get(), nullptr);
}

HRESULT CKivImage::ExportXmlSelected(const char* path, CSimpleArray<TagKey> keys)
{
    // The array is this call's own copy, so its address is valid only until the return.
    return SaveXmlDocument(path, m_pMetadata.Get(), &keys);
}

HRESULT CKivImage::ImportXml(const char* path)
{
    return ImportXml(path, nullptr);
}

HRESULT CKivImage::ImportXml(const char* path, ExchangeReport* report)
{
    return LoadXmlDocument(path, m_pMetadata.Get(), report, GetImageType());
}

HRESULT CKivImage::ExportText(const char* path)
{
    return ExportText(path, nullptr);
}

HRESULT CKivImage::ExportText(const char* path, ExchangeReport*)
{
    return SaveTextDocument(path, m_pMetadata.Get(), nullptr);
}

HRESULT CKivImage::ExportTextSelected(const char* path, CSimpleArray<TagKey> keys)
{
    // Lines go family by family (File, Exif, IPTC, XMP), within each in the order of keys; a key
    // listed twice gives two lines, a key without a value none.
    return SaveTextDocument(path, m_pMetadata.Get(), &keys);
}

HRESULT CKivImage::ImportText(const char* path)
{
    return ImportText(path, nullptr);
}

HRESULT CKivImage::ImportText(const char* path, ExchangeReport* report)
{
    // Without a collection the file is still read and checked, so an unreadable one fails while a
    // good one gives S_OK.
    return LoadTextDocument(path, m_pMetadata.Get(), report, GetImageType());
}

} // namespace KIVLib
