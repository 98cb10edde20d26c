// Columns of numbers read from CSV (comma or semicolon separated), TSV or
// white-space separated text: from a file in two passes, or from a stream
// kept in memory.
#pragma once

#include "platform/columns/FileTable.hpp"
#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadError.hpp"
#include "platform/columns/ReadOptions.hpp"
#include "platform/columns/RowParser.hpp"
#include "platform/columns/StreamTable.hpp"
