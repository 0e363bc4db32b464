#include "platform/win32/FormatMessage.h"

#include <cstring>
#include <iterator>

#include "platform/win32/LastError.h"

namespace {

struct ErrorText
{
    DWORD code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, "The operation completed.\r\n"},
    {ERROR_INVALID_FUNCTION, "The operation does not apply here.\r\n"},
    {ERROR_FILE_NOT_FOUND, "There is no file of that name.\r\n"},
    {ERROR_PATH_NOT_FOUND, "A folder of the path does not exist.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many files are open.\r\n"},
    {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is not valid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory for the operation.\r\n"},
    {ERROR_OUTOFMEMORY, "There is not enough memory for the operation.\r\n"},
    {ERROR_NOT_SAME_DEVICE, "The file cannot be moved to another file system.\r\n"},
    {ERROR_WRITE_PROTECT, "The file system is read-only.\r\n"},
    {ERROR_WRITE_FAULT, "The device did not write all the data.\r\n"},
    {ERROR_GEN_FAILURE, "The system reported a failure.\r\n"},
    {ERROR_SHARING_VIOLATION, "The file is in use by another handle that does not share it.\r\n"},
    {ERROR_LOCK_VIOLATION, "A part of the file is locked.\r\n"},
    {ERROR_HANDLE_EOF, "The end of the file was reached.\r\n"},
    {ERROR_NOT_SUPPORTED, "The request is not supported.\r\n"},
    {ERROR_FILE_EXISTS, "The file exists.\r\n"},
    {ERROR_INVALID_PARAMETER, "The parameter is not valid.\r\n"},
    {ERROR_BROKEN_PIPE, "The other end of the pipe has been closed.\r\n"},
    {ERROR_DISK_FULL, "There is not enough space on the disk.\r\n"},
    {ERROR_INVALID_NAME, "The name is not valid.\r\n"},
    {ERROR_DIR_NOT_EMPTY, "The folder is not empty.\r\n"},
    {ERROR_BUSY, "The resource is in use.\r\n"},
    {ERROR_ALREADY_EXISTS, "It already exists.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, "The name is too long.\r\n"},
    {ERROR_FILE_TOO_LARGE, "The file is too large.\r\n"},
    {ERROR_NO_DATA, "The reader of the pipe is gone.\r\n"},
    {ERROR_PIPE_NOT_CONNECTED, "No process is at the other end of the pipe.\r\n"},
    {ERROR_DIRECTORY, "The name is not a folder.\r\n"},
    {ERROR_INVALID_ADDRESS, "The address is not valid.\r\n"},
    {ERROR_ARITHMETIC_OVERFLOW, "The value does not fit.\r\n"},
    {ERROR_FILE_INVALID, "The file cannot be mapped.\r\n"},
    {ERROR_IO_DEVICE, "The device reported an input or output error.\r\n"},
    {ERROR_MAPPED_ALIGNMENT, "The offset is not a multiple of the allocation granularity.\r\n"},
    {ERROR_USER_MAPPED_FILE, "The file cannot be changed so while it is mapped.\r\n"},
    {ERROR_CANT_RESOLVE_FILENAME, "The name cannot be resolved: too many symbolic links.\r\n"},
};

} // namespace

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*)
{
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != messageId)
            continue;
        const size_t length = std::strlen(entry.text);
        if (buffer == nullptr || size <= length) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(buffer, entry.text, length + 1);
        return static_cast<DWORD>(length);
    }
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}
