// The English catalogue made at build time from translations/hashlab_en.ts,
// sorted by context, source and comment (byte order) for Tr's search.
#pragma once

#include <cstddef>

struct TCatalogueEntry {
  const char* Context;
  const char* Source;
  const char* Comment;  // nullptr where the message has none
  const char* English;
};

extern const TCatalogueEntry CatalogueEn[];
extern const std::size_t CatalogueEnSize;
