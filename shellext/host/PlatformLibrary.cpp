// libtessarelplatform.so: the platform's stand-ins as one shared library, so that every module
// of a process uses one copy of their state. Its code is the platform archive's, whole.
