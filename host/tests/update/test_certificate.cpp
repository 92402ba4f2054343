/*
 * A throwaway key and certificate are built with OpenSSL and written as PEM files for HTTPS tests
 * on loopback. Owning pointers hold the OpenSSL objects, so they are freed when a failed check
 * throws. Signing comes after every field and extension is set, because the signature covers them
 * all.
 */
#include "test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace corvella::testing {
namespace {

// Taking the free function as a template argument lets one deleter serve all three OpenSSL types.
template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void writePem(const std::filesystem::path& file, auto write) {
  FILE* out = std::fopen(file.c_str(), "w");
  check(out != nullptr, "open output");
  // The result is kept until the file is closed, so a failed write does not leave it open when
  // check throws.
  const bool ok = write(out);
  std::fclose(out);
  check(ok, "write PEM");
}

}  // namespace

TestCertificate makeSelfSignedCertificate(const std::filesystem::path& dir) {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "generate key");

  Cert cert(X509_new());
  // X.509 versions count from zero: 2 means version 3, which extensions require.
  check(cert && X509_set_version(cert.get(), 2), "new certificate");
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Starting an hour in the past allows for small clock differences; the end is a day ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");
  check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  Extension san(X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1"));
  // X509_add_ext stores a copy, so san still frees its own object.
  check(san && X509_add_ext(cert.get(), san.get(), -1) == 1, "subject alternative name");
  check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

  TestCertificate out{dir / "cert.pem", dir / "key.pem"};
  writePem(out.certFile, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; });
  writePem(out.keyFile, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  return out;
}

}  // namespace corvella::testing
