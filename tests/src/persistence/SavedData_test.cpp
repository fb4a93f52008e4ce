/*
 * Checks records kept in the preferences store. SavedData wraps a record's JSON in an envelope of
 * encoded data and a check text, and Load returns null unless the envelope is well formed and the
 * check matches. LocalData keeps one live instance per type on top of that and registers it with
 * LocalDataController, which can save all opened records at once. To imitate a restart, the tests
 * reload the preferences and reset the statics, since a live instance would otherwise hide what
 * was stored.
 */
#include "src/persistence/SavedData.h"

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "src/persistence/LocalData.h"
#include "src/persistence/LocalDataController.h"
#include "src/persistence/ObfuscateHelpers.h"
#include "tests/src/persistence/support/TempDataDir.h"

using namespace FrameWork;

namespace {

struct Queue {
    // Serves as the key in both the store and the controller's registry. Changing it would leave
    // records saved under the old name unread.
    static constexpr std::string_view TypeName = "Queue";
    // The default doubles as a marker: seeing "fresh" means nothing usable was loaded.
    std::string label = "fresh";
    std::vector<int> items;
};
void to_json(nlohmann::json& j, const Queue& v) {
    j = {{"label", v.label}, {"items", v.items}};
}
void from_json(const nlohmann::json& j, Queue& v) {
    j.at("label").get_to(v.label);
    j.at("items").get_to(v.items);
}

struct Other {
    static constexpr std::string_view TypeName = "Other";
    int n = 7;
};
void to_json(nlohmann::json& j, const Other& v) {
    j = {{"n", v.n}};
}
void from_json(const nlohmann::json& j, Other& v) {
    j.at("n").get_to(v.n);
}

class SavedDataTest : public TempDataDirTest {
protected:
    // Each LocalData type has its own static instance, so a record type added to these tests needs
    // its own reset here.
    void TearDown() override {
        LocalData<Queue>::ResetStatics();
        LocalData<Other>::ResetStatics();
        LocalDataController::ResetStatics();
        TempDataDirTest::TearDown();
    }
    static std::string Stored(const char* key) { return engine::Preferences::GetString(key); }
};

TEST_F(SavedDataTest, EnvelopeRoundTripsThroughTheStoreAndSurvivesARestart) {
    SavedData::Save(Queue{"q", {1, 2}}, "Queue");
    ReloadPreferences();
    auto envelope = SavedData::Load("Queue");
    ASSERT_NE(envelope, nullptr);
    EXPECT_TRUE(envelope->isValid());
    // JSON objects keep their keys sorted, so items comes before label although to_json lists
    // label first.
    EXPECT_EQ(envelope->decryptedData(), R"({"items":[1,2],"label":"q"})");
    auto stored = nlohmann::json::parse(Stored("Queue"));
    EXPECT_TRUE(stored.contains("data"));
    EXPECT_TRUE(stored.contains("check"));
}

TEST_F(SavedDataTest, AbsentKeyGivesNull) {
    EXPECT_EQ(SavedData::Load("Queue"), nullptr);
}

TEST_F(SavedDataTest, OneChangedCharacterOfDataIsRejected) {
    SavedData::SaveJson(R"({"label":"q","items":[]})", "Queue");
    auto stored = nlohmann::json::parse(Stored("Queue"));
    std::string data = stored["data"];
    // Tries each position in turn. An 'A' becomes 'B' and anything else becomes 'A', so the text
    // differs every time while the check stays the old one.
    for (size_t i = 0; i < data.size(); ++i) {
        auto tampered = stored;
        std::string changed = data;
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        tampered["data"] = changed;
        engine::Preferences::SetString("Queue", tampered.dump());
        EXPECT_EQ(SavedData::Load("Queue"), nullptr) << i;
    }
    auto badCheck = stored;
    std::string check = stored["check"];
    // The same trick on the other side: the data is intact and the check is wrong by one digit.
    check[0] = check[0] == '0' ? '1' : '0';
    badCheck["check"] = check;
    engine::Preferences::SetString("Queue", badCheck.dump());
    EXPECT_EQ(SavedData::Load("Queue"), nullptr);
}

TEST_F(SavedDataTest, StoredTextThatIsNoEnvelopeGivesNull) {
    // In order: empty text, text that is no JSON, an array, data of the wrong type, and an
    // envelope without its check.
    for (const char* text :
         {"", "not json", "[]", R"({"data":1,"check":"x"})", R"({"data":"x"})"}) {
        engine::Preferences::SetString("Queue", text);
        EXPECT_EQ(SavedData::Load("Queue"), nullptr) << text;
    }
}

TEST_F(SavedDataTest, NonAsciiTextComesBackAsQuestionMarks) {
    // The loss is permanent: each character outside ASCII becomes one question mark, however many
    // bytes it has. The two-byte ë gives one mark, and the two three-byte characters give two.
    SavedData::Save(Queue{"Zoë 世界", {}}, "Queue");
    LocalData<Queue>::ResetStatics();
    EXPECT_EQ(LocalData<Queue>::Instance().label, "Zo? ??");
}

TEST_F(SavedDataTest, LocalDataStartsFreshRegistersAndSavesAtOnce) {
    // With nothing stored, the first call keeps the defaults and writes them at once, which is why
    // Load below already finds an envelope.
    Queue& q = LocalData<Queue>::Instance();
    EXPECT_EQ(q.label, "fresh");
    EXPECT_EQ(&q, &LocalData<Queue>::Instance());
    EXPECT_TRUE(LocalDataController::Datas().contains("Queue"));
    ASSERT_NE(SavedData::Load("Queue"), nullptr);

    q.items = {5, 6};
    LocalData<Queue>::SaveData();
    ReloadPreferences();
    // Drops the live instance so that the next call has to read the store.
    LocalData<Queue>::ResetStatics();
    EXPECT_EQ(LocalData<Queue>::Instance().items, (std::vector<int>{5, 6}));
}

TEST_F(SavedDataTest, LocalDataIgnoresTamperedOrMistypedEnvelopes) {
    SavedData::Save(Queue{"mine", {1}}, "Queue");
    auto stored = nlohmann::json::parse(Stored("Queue"));
    // The new data is encoded correctly but keeps the old check, so only the comparison of the two
    // can reject it.
    stored["data"] = ObfuscateHelpers::Encode(R"({"label":"hacked","items":[9]})");
    engine::Preferences::SetString("Queue", stored.dump());
    EXPECT_EQ(LocalData<Queue>::Instance().label, "fresh");

    LocalData<Queue>::ResetStatics();
    // SaveJson computes a matching check, so this envelope passes as valid. The failure comes
    // later, when from_json meets the wrong types, and that is logged.
    SavedData::SaveJson(R"({"label":3,"items":"x"})", "Queue");
    EXPECT_EQ(LocalData<Queue>::Instance().label, "fresh");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[LocalData] Queue"));
}

TEST_F(SavedDataTest, SaveAllDataStoresEveryOpenedRecord) {
    LocalData<Queue>::Instance().label = "a";
    LocalData<Other>::Instance().n = 42;
    // One call covers both records, because each was registered when Instance first opened it.
    LocalDataController::SaveAllData();
    ReloadPreferences();
    LocalData<Queue>::ResetStatics();
    LocalData<Other>::ResetStatics();
    // Neither value is a default ("fresh" and 7), so both must have come from the store.
    EXPECT_EQ(LocalData<Queue>::Instance().label, "a");
    EXPECT_EQ(LocalData<Other>::Instance().n, 42);
}

}  // namespace
