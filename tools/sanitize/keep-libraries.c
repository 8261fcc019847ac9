/* Preloaded into sanitized test runs: makes dlclose keep every shared library
 * mapped until the process ends. The GL driver and SDL's X11 libraries are
 * unloaded at exit, and a leak inside an unloaded library shows up as an
 * "<unknown module>" that no suppression can name; kept mapped, it names its
 * library and tools/sanitize/lsan-suppressions.txt can match it. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
