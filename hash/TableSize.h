// The size of the program's table: its slots, grid rows, file records and
// the evaluation's buckets. A header of its own, so that the per-byte hash
// steps can reduce their sums without the table's header.
#pragma once

constexpr int TableSize = 71;
