#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A self-signed certificate for 127.0.0.1 and localhost with its key, so a loopback server
// can speak TLS. No system trusts it; a client trusts it only when told to.
struct LoopbackTls {
    static const char* CertificatePem();
    static const char* KeyPem();
    // The certificate written to a file in dir, for a client's trusted-certificates setting.
    static std::filesystem::path WriteCertificate(const std::filesystem::path& dir);
};

}  // namespace testsupport
