// libsndfile 1.2.0 leaks the Vorbis stream header when it gives up on a cut-off
// OGG file (a library fault, not ours); the decode tests feed it such files.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }
