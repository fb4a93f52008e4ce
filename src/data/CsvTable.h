#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/StaticResets.h"
#include "engine/platform/Resources.h"
#include "src/data/CSV.h"

namespace CsvData {

// Records keyed by ID, iterated in file order.
template <class Record>
class RecordDictionary {
public:
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    bool contains(int id) const { return index_.contains(id); }
    const Record* Find(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : &records_[it->second];
    }
    // False (nothing added) when the ID is taken.
    bool Add(Record record) {
        if (contains(record.ID)) return false;
        index_.emplace(record.ID, records_.size());
        records_.push_back(std::move(record));
        return true;
    }
    void clear() {
        records_.clear();
        index_.clear();
    }

private:
    std::vector<Record> records_;
    std::unordered_map<int, size_t> index_;
};

void LogTableError(std::string_view path, std::string_view what);

// Loading and lookup shared by the static table classes. Table derives from it and names its
// resource in Path; Record has int fields ID and INDEX.
template <class Table, class Record>
class CsvTable {
public:
    // Reads the resource and rebuilds the dictionary. The List cache is kept.
    static void LoadData() {
        engine::StaticResets::RegisterTemplateClass<CsvTable>("CsvData::CsvTable", Table::Path);
        auto& state = S();
        state.loaded = true;
        state.datas.clear();
        auto text = engine::Resources::LoadText(Table::Path);
        if (!text) {
            LogTableError(Table::Path, "table resource missing");
            return;
        }
        for (auto& record : CSV::Parse<Record>(*text, 0)) {
            record.INDEX = static_cast<int>(state.datas.size());
            const int id = record.ID;
            if (!state.datas.Add(std::move(record))) {
                LogTableError(Table::Path,
                              "duplicate ID " + std::to_string(id) + ", the first row is kept");
            }
        }
    }

    // Records by ID in file order; loads the table on first use.
    static const RecordDictionary<Record>& Datas() {
        if (!S().loaded) LoadData();
        return S().datas;
    }

    // All records in file order, built on first request and then reused.
    static const std::vector<Record>& List() {
        auto& state = S();
        if (!state.listBuilt) {
            const auto& datas = Datas();
            state.list.assign(datas.begin(), datas.end());
            state.listBuilt = true;
        }
        return state.list;
    }

    static const Record* GetData(int ID) { return Datas().Find(ID); }

    static void ResetStatics() { S() = State{}; }

private:
    struct State {
        bool loaded = false;
        RecordDictionary<Record> datas;
        bool listBuilt = false;
        std::vector<Record> list;
    };
    static State& S() {
        static State state;
        return state;
    }
};

}  // namespace CsvData
