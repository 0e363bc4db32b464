// The codecs' libraries (libjpeg, libpng, libtiff) are loaded by their sonames at a codec's first
// use, not linked: linked, they would be loaded at the start of every program that links the
// imaging kit, whether it decodes a picture or not. Internal to the kit.
#pragma once

#include <dlfcn.h>

namespace imaging {

// Sets function to the library's symbol name; false when the library has none.
template <typename Function>
bool BindCodecFunction(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The functions that bindAll(library, functions) binds from the library of soname, which then
// stays loaded for the process's life. Value-initialised functions (every one null) when the
// library does not load or bindAll answers false.
template <typename Functions, typename BindAll>
Functions LoadCodecLibrary(const char* soname, BindAll bindAll)
{
    Functions functions{};
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return functions;
    if (!bindAll(library, functions)) {
        ::dlclose(library);
        return Functions{};
    }
    return functions;
}

} // namespace imaging
