#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace CsvData {

// One public field of a record type that a table column can fill. Records list theirs in
// CsvFields(), in declaration order, and name themselves in TypeName.
template <class T>
struct CsvField {
    using Member = std::variant<std::string T::*, bool T::*, int T::*, float T::*, int64_t T::*,
                                double T::*, engine::Color T::*, std::vector<int> T::*>;
    std::string_view name;
    Member member;
};

// Reads comma-separated text into records by matching the header row to the field names.
class CSV {
public:
    std::vector<std::vector<std::string>> _arrayData;

    template <class T>
    static std::vector<T> Parse(std::string_view text, int startLine) {
        CSV csv;
        csv.loadData(text);
        return csv.GetDataList<T>(startLine);
    }

    void loadData(std::string_view data);

    template <class T>
    std::vector<T> GetDataList(int startLine) {
        std::vector<T> result;
        if (startLine < 0 || static_cast<size_t>(startLine) >= _arrayData.size()) {
            LogMissingHeader(T::TypeName, startLine);
            return result;
        }
        auto& header = _arrayData[static_cast<size_t>(startLine)];
        for (auto& name : header) name = Normalize(name);
        const auto& fields = T::CsvFields();
        std::vector<const CsvField<T>*> bound(header.size(), nullptr);
        for (const auto& field : fields) {
            auto it = std::find(header.begin(), header.end(), Normalize(field.name));
            if (it != header.end()) bound[static_cast<size_t>(it - header.begin())] = &field;
        }
        for (size_t i = static_cast<size_t>(startLine) + 1; i < _arrayData.size(); ++i) {
            const auto& line = _arrayData[i];
            T record{};
            for (size_t j = 0; j < line.size(); ++j) {
                if (j >= header.size()) {
                    LogExtraValue(bound.empty() || !bound[0] ? std::string_view{} : bound[0]->name,
                                  line.empty() ? std::string_view{} : line[0]);
                    continue;
                }
                if (!bound[j]) continue;
                const std::string value = Trim(line[j]);
                const bool ok = std::visit(
                    [&](auto member) { return Convert(value, record.*member); }, bound[j]->member);
                if (!ok) LogConversionError(T::TypeName, bound[j]->name, i + 1, value);
            }
            result.push_back(std::move(record));
        }
        return result;
    }

    // The values of one line, as the splitting expression yields them.
    static std::vector<std::string> SplitLine(std::string_view line);
    // Lines ended by "\r", "\n" or "\r\n"; a final line ending adds no empty line.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::string Trim(std::string_view text);

    // Conversions by field type; false when the value does not convert (field untouched).
    // The text and list ones stay calls: inlined into GetDataList for a record without such a
    // field, GCC 12 warns of writes past the record on the branch that never runs.
    [[gnu::noinline]] static bool Convert(const std::string& value, std::string& out);
    static bool Convert(const std::string& value, bool& out);
    static bool Convert(const std::string& value, int& out);
    static bool Convert(const std::string& value, float& out);
    static bool Convert(const std::string& value, int64_t& out);
    static bool Convert(const std::string& value, double& out);
    static bool Convert(const std::string& value, engine::Color& out);
    [[gnu::noinline]] static bool Convert(const std::string& value, std::vector<int>& out);

private:
    static std::string Normalize(std::string_view name);
    static void LogMissingHeader(std::string_view type, int startLine);
    static void LogExtraValue(std::string_view firstField, std::string_view firstValue);
    static void LogConversionError(std::string_view type, std::string_view field, size_t line,
                                   std::string_view value);
};

}  // namespace CsvData
