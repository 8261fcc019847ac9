// Under LeakSanitizer (./test --sanitize): the system's D-Bus library, which
// SDL's video start-up uses, keeps one allocation for the process's life.
// That is its own bookkeeping, not a leak of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
