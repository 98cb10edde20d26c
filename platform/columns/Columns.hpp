// Columns of numbers read from CSV, TSV or white-space separated text: from
// a mapped file in two passes, or from a stream kept in memory.
#pragma once

#include "platform/columns/FileTable.hpp"
#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadError.hpp"
#include "platform/columns/ReadOptions.hpp"
#include "platform/columns/StreamTable.hpp"
