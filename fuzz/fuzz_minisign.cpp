// Minisign public keys and signature files as the update reads them: what is
// accepted has the fields' exact sizes, writes back in minisign's layout and
// reads again to the same fields; checking it against a key and a release
// never does anything but pass or refuse.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "update/Blake2bHash.h"
#include "update/Minisign.h"
#include "update/ReleaseComment.h"
#include "update/ReleaseKey.h"
#include "update/VersionReply.h"

#include <cstdint>

namespace {
void readAsKey(const QByteArray &text)
{
    MinisignKey key;
    try {
        key = MinisignKey::parse(text);
    } catch (const Failure &) {
        return;
    }
    FUZZ_CHECK(key.keyId.size() == 8 && key.publicKey.size() == 32, fuzzBytes(text));
    const QByteArray written =
        "untrusted comment: minisign public key\n" + QByteArray("Ed" + key.keyId + key.publicKey).toBase64() + "\n";
    const MinisignKey again = MinisignKey::parse(written);
    FUZZ_CHECK(again.keyId == key.keyId && again.publicKey == key.publicKey, fuzzBytes(text));
}

void readAsSignature(const QByteArray &text)
{
    MinisignSignature signature;
    try {
        signature = MinisignSignature::parse(text);
    } catch (const Failure &) {
        return;
    }
    FUZZ_CHECK(text.size() <= MinisignSignature::MaxBytes, fuzzBytes(text));
    FUZZ_CHECK(signature.algorithm == "ED" || signature.algorithm == "Ed", fuzzBytes(text));
    FUZZ_CHECK(signature.keyId.size() == 8 && signature.signature.size() == 64
                   && signature.globalSignature.size() == 64,
               fuzzBytes(text));
    FUZZ_CHECK(!signature.trustedComment.contains('\n'), fuzzBytes(text));

    const QByteArray written = "untrusted comment: signature\n"
                               + QByteArray(signature.algorithm + signature.keyId + signature.signature).toBase64()
                               + "\ntrusted comment: " + signature.trustedComment + "\n"
                               + signature.globalSignature.toBase64() + "\n";
    if (written.size() <= MinisignSignature::MaxBytes) {
        const MinisignSignature again = MinisignSignature::parse(written);
        FUZZ_CHECK(again.algorithm == signature.algorithm && again.keyId == signature.keyId
                       && again.signature == signature.signature && again.trustedComment == signature.trustedComment
                       && again.globalSignature == signature.globalSignature,
                   fuzzBytes(text));
    }

    // Random bytes do not carry a valid Ed25519 signature by the release key.
    try {
        verifyMinisign(MinisignKey::parse(releasePublicKey()), signature, Blake2bHash::of(text));
        fuzzFailed("a fuzzed signature passed the release key", fuzzBytes(text));
    } catch (const Failure &) {
    }
    try {
        ReleaseComment::check(signature.trustedComment, QStringLiteral("storyfold.exe"), 3, 2);
        // Passed: the comment is the installer's name and version 3, nothing else.
        const QByteArray prefix = "file:storyfold.exe version:";
        FUZZ_CHECK(signature.trustedComment.startsWith(prefix)
                       && VersionReply::offeredVersion(signature.trustedComment.mid(prefix.size())) == 3,
                   fuzzBytes(text));
    } catch (const Failure &) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    readAsKey(text);
    readAsSignature(text);
    return 0;
}
