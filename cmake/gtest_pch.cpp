// The translation unit that owns the precompiled header (GoogleTest and the usual standard
// headers) that the test executables reuse.
