// The preference envelope ({"data", "check"}) and the resource cipher. Both are Base64 with a
// twist; the cipher must give back every byte string it was given.
#include <stdexcept>

#include "engine/platform/JsonFile.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "src/persistence/ObfuscateHelpers.h"
#include "src/persistence/SavedData.h"
#include "src/persistence/SimpleEncrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto text = fuzz::Text(data, size);

    // The raw input goes under the key that Load reads next, so it stands where a saved envelope
    // would.
    engine::Preferences::SetString("FuzzRecord", text);
    if (auto envelope = FrameWork::SavedData::Load("FuzzRecord")) {
        // An envelope can open and still hold something other than JSON, so a parse error is an
        // accepted outcome.
        try {
            (void)engine::JsonFile::Parse(envelope->decryptedData());
        } catch (const std::exception&) {
        }
    }
    engine::Preferences::ResetStatics();

    // Arbitrary text may be refused, but only with std::invalid_argument; another exception type
    // escapes and ends the run.
    try {
        (void)FrameWork::SimpleEncrypt::DecryptStr(text);
    } catch (const std::invalid_argument&) {
    }
    try {
        (void)FrameWork::ObfuscateHelpers::Decode(text);
    } catch (const std::invalid_argument&) {
    }
    // Outside any try block on purpose: text from EncryptStr has to decrypt, so even
    // std::invalid_argument is a failure here.
    if (FrameWork::SimpleEncrypt::DecryptStr(FrameWork::SimpleEncrypt::EncryptStr(text)) != text)
        fuzz::Fail("the cipher did not give back its input");
    const std::string encoded = FrameWork::ObfuscateHelpers::Encode(text);
    if (FrameWork::ObfuscateHelpers::CreateCheck(encoded) !=
        FrameWork::ObfuscateHelpers::CreateCheck(encoded))
        fuzz::Fail("the envelope check is not stable");
    return 0;
}
