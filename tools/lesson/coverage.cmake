# Included right after project() in the coverage preset: every target made after it links the
# object below, so that a program ended by SIGTERM (the gallery's window shots end windows so)
# still writes its line counts.
add_library(lumenfold_counts_on_term OBJECT ${CMAKE_CURRENT_LIST_DIR}/counts_on_term.cpp)
link_libraries(lumenfold_counts_on_term)

