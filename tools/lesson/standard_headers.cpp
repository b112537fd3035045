// The host of the coverage build's precompiled standard headers (coverage.cmake).
