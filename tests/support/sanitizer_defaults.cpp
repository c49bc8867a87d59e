// Leaks that the system's font and graphics libraries keep for the life of the process are
// not ours; leak checking stays on for everything else.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libfreetype\n"
         "leak:libdbus\n"
         "leak:libglib\n";
}
