#pragma once

#include <filesystem>

namespace corvella::testing {

// A self-signed certificate for the address 127.0.0.1 and its key, as PEM files.
struct TestCertificate {
  std::filesystem::path certFile;
  std::filesystem::path keyFile;
};

// Makes a fresh key and certificate in `dir`; throws if OpenSSL refuses.
TestCertificate makeSelfSignedCertificate(const std::filesystem::path& dir);

}  // namespace corvella::testing
