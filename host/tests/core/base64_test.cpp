/*
 * Checks that decodeBase64 takes only padded text in the standard alphabet and names the place
 * where other input goes wrong. One table pairs inputs with their bytes, the other pairs them with
 * the full error message.
 */
#include "core/base64.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

struct Decoded {
  std::string input;
  std::string bytes;
};

TEST(DecodeBase64, DecodesPaddedStandardText) {
  // The last case gives its length because the bytes start with a zero, where a plain C string
  // would end and leave nothing to compare.
  const Decoded cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYmFy", "foobar"},
      {"Zm9v\r\nYmE=\n", "fooba"},  // line breaks as MIME encoders write them
      {"+/+/", "\xfb\xff\xbf"},
      {"AAEC", std::string("\x00\x01\x02", 3)},
  };
  for (const auto& c : cases) {
    auto out = decodeBase64(c.input);
    ASSERT_TRUE(out.ok()) << c.input << ": " << out.error().message;
    EXPECT_EQ(*out, c.bytes) << c.input;
  }
}

struct Refused {
  std::string input;
  std::string message;
};

TEST(DecodeBase64, RefusesAnythingButPaddedStandardText) {
  // The position counts from 0. When padding is missing it equals the length of the input, so "Zg"
  // reports 2 and "Zm9vYg=" reports 7; otherwise it points at the first character that does not
  // fit, such as the 4 for the space in "Zm9v YmFy".
  const Refused cases[] = {
      {"Zg", "illegal base64 data at input byte 2"},         // padding left off
      {"Zm9vYg=", "illegal base64 data at input byte 7"},    // half the padding
      {"-_8=", "illegal base64 data at input byte 0"},       // URL-safe alphabet
      {"Zm9v YmFy", "illegal base64 data at input byte 4"},  // space is not a line break
      {"Z===", "illegal base64 data at input byte 1"},
      {"Zg=a", "illegal base64 data at input byte 3"},
      {"Zg==Zg==", "illegal base64 data at input byte 4"},  // data after the end
      {"=Zm9", "illegal base64 data at input byte 0"},
  };
  for (const auto& c : cases) {
    auto out = decodeBase64(c.input);
    ASSERT_FALSE(out.ok()) << c.input;
    EXPECT_EQ(out.error().message, c.message) << c.input;
  }
}

}  // namespace
}  // namespace corvella
