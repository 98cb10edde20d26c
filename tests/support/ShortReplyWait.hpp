// Terminal queries in tests wait 200 ms for a reply instead of the library's
// 500 ms, so that the silent cases stay quick (a hang would still show);
// the default is put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "platform/imageterm/TerminalTools.hpp"

namespace quilltest {

class ShortReplyWait : public testing::Test {
 protected:
  ShortReplyWait() { imageterm::sixel::TerminalTools::set_reply_timeout(std::chrono::milliseconds(200)); }
  ~ShortReplyWait() override { imageterm::sixel::TerminalTools::set_reply_timeout(std::chrono::milliseconds(500)); }
};

}  // namespace quilltest
