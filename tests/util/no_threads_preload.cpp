// Preloaded into a test program to stand for a process at its thread limit: no thread can be
// started. Declared without the system header, whose declaration carries its own attributes.
#include <cerrno>

extern "C" int pthread_create(void*, const void*, void* (*)(void*), void*) {
    return EAGAIN;
}
