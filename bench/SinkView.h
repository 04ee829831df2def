// A cell view that draws nothing, defined in a file of its own: a view the
// compiler can see into lets it turn a floor's virtual calls into a compare
// and nothing, while the table, built apart, pays for each call. Out of
// sight, the floor and the table make the same calls to the same function.
#pragma once

#include "hash/UHash.h"

class TSinkView : public TCellView {
 public:
  void SetCell(int col, int row, std::string_view text) override;
};
