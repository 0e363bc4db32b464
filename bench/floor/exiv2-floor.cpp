// exiv2-floor: the part of reading an image that is Exiv2's own, as the system hands it the file:
// each file mapped, Exiv2::ImageFactory::open on the mapped bytes, readMetadata, nothing printed.
// The floor that bench/compare-exports.sh measures the exports against.
//
//   exiv2-floor FILE...
//
// Exits with 1 when a file does not open or read (after the other files), 2 without files.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#include <exiv2/exiv2.hpp>

namespace {

// Opens and reads one file; false when it cannot be mapped or Exiv2 refuses it.
bool ReadOne(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    void* data = MAP_FAILED;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (data == MAP_FAILED)
        return false;
    bool read = true;
    try {
        auto image = Exiv2::ImageFactory::open(static_cast<const Exiv2::byte*>(data), static_cast<long>(info.st_size));
        image->readMetadata();
    }
    catch (const std::exception&) {
        read = false;
    }
    munmap(data, static_cast<size_t>(info.st_size));
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    // As the system does: Exiv2's warnings are not printed.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (!ReadOne(argv[i])) {
            std::fprintf(stderr, "%s: not read\n", argv[i]);
            status = 1;
        }
    }
    return status;
}
