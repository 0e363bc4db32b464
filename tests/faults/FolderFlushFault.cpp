// A flush to disk that fails: fsync(2) of the folder that $KIV_FAIL_FLUSH_OF names (the same
// device and inode, looked up at each call) fails with EIO, or with the errno number that
// $KIV_FAIL_FLUSH_ERRNO gives; every other fsync is the system's.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsFailingFolder(int fd)
{
    const char* folder = std::getenv("KIV_FAIL_FLUSH_OF");
    struct stat failing;
    struct stat flushed;
    return folder != nullptr && *folder != '\0' && ::stat(folder, &failing) == 0 && ::fstat(fd, &flushed) == 0 &&
           S_ISDIR(flushed.st_mode) && flushed.st_dev == failing.st_dev && flushed.st_ino == failing.st_ino;
}

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync system = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (IsFailingFolder(fd)) {
        const char* number = std::getenv("KIV_FAIL_FLUSH_ERRNO");
        errno = number != nullptr && *number != '\0' ? std::atoi(number) : EIO;
        return -1;
    }
    return system(fd);
}
