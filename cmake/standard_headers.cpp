// The host of the precompiled standard headers that the programs and libraries share
// (lumenfold_share_standard_headers in LumenfoldProgram.cmake).
