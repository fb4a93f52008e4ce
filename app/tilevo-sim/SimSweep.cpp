/*
 * Turns one swept key and its list of values into separate configurations, then gathers the
 * summaries of their runs into a table and a chart. The key is checked before any value is parsed,
 * so a wrong one fails at once. SweepFigures fixes the column order of the table, and DrawSweep
 * finds its columns by counting in that same order, so the two must change together.
 */
#include "app/tilevo-sim/SimSweep.h"

#include <sstream>

#include <fmt/format.h>

#include "app/tilevo-sim/SimInputs.h"
#include "app/tilevo-sim/SimOutput.h"
#include "engine/platform/AtomicFile.h"

namespace Tile::SimApp {

using nlohmann::json;

std::vector<Configuration> SweepConfigurations(const Sweep& sweep) {
    std::vector<Configuration> configurations;
    const size_t dot = sweep.key.find('.');
    // With no dot, dot is npos and substr(0, npos) keeps the whole key.
    const std::string key = sweep.key.substr(0, dot);
    const std::string field = dot == std::string::npos ? "" : sweep.key.substr(dot + 1);
    const json current = CurrentRemoteValue(key);
    // A dotted key needs a field that the current record already has, so a misspelt field is
    // refused instead of being added.
    const bool remote =
        !current.is_null() && (field.empty() || (current.is_object() && current.contains(field)));
    // Player fields have no dotted form. A one-key object with a dummy value is enough to ask
    // whether the key belongs to a player.
    const bool player = field.empty() && IsPlayerJson(json{{key, 0}});
    if (!remote && !player)
        throw InputError(fmt::format(
            "--sweep: \"{0}\" is not a remote key, a field of a JSON-valued setting or a player "
            "field",
            sweep.key));
    for (const std::string& text : sweep.values) {
        // The false turns exceptions off, so bad text comes back as a discarded value. A string
        // value needs its own JSON quotes.
        const json value = json::parse(text, nullptr, false);
        if (value.is_discarded())
            throw InputError(
                fmt::format("--sweep: {0} value \"{1}\" is not a JSON value", sweep.key, text));
        Configuration c;
        c.label = sweep.key + "=" + text;
        // A key that is both a player field and a remote key is swept as a player field.
        if (player) {
            c.player[key] = value;
        } else if (field.empty()) {
            c.remote[key] = value;
        } else {
            // The setting is replaced whole, so the other fields must be carried along: a field f
            // set to 3 over {"f":1,"g":2} gives {"f":3,"g":2}.
            json record = current;
            record[field] = value;
            c.remote[key] = record;
        }
        configurations.push_back(std::move(c));
    }
    return configurations;
}

std::filesystem::path ConfigurationFolder(const std::filesystem::path& out,
                                          const std::string& label) {
    std::string name = label;
    // Works byte by byte, so a UTF-8 character of two bytes becomes two underscores.
    for (char& ch : name) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                          (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '_' ||
                          ch == '=';
        if (!keep) ch = '_';
    }
    // "." and ".." are folders of their own.
    if (name.find_first_not_of('.') == std::string::npos) name = "_" + name;
    return out / name;
}

// The pointers lead into s, which must outlive the result and must hold score, drops and per_game,
// since a const lookup cannot add a missing key.
std::vector<std::pair<std::string, const nlohmann::ordered_json*>> SweepFigures(
    const nlohmann::ordered_json& s) {
    std::vector<std::pair<std::string, const nlohmann::ordered_json*>> figures = {
        {"score", &s["score"]}, {"drops", &s["drops"]}};
    for (const auto& [name, figure] : s["per_game"].items()) figures.emplace_back(name, &figure);
    return figures;
}

// The header takes its names from the first summary while each row follows its own, so the
// summaries need the same figures in the same order. Summaries and values are paired by index, and
// the shorter list ends the table.
std::string SweepCsv(const Sweep& sweep, const std::vector<nlohmann::ordered_json>& summaries) {
    std::ostringstream csv;
    csv << "value,games";
    if (!summaries.empty())
        for (const auto& [name, figure] : SweepFigures(summaries.front()))
            csv << fmt::format(",{0}_mean,{0}_sd", name);
    csv << "\n";
    for (size_t i = 0; i < summaries.size() && i < sweep.values.size(); ++i) {
        std::string value = sweep.values[i];
        // Keeps the value in one CSV field without quoting: [1,2] is written as [1 2].
        for (char& ch : value)
            if (ch == ',' || ch == '"' || ch == '\n') ch = ' ';
        csv << value << "," << summaries[i]["games"].dump();
        for (const auto& [name, figure] : SweepFigures(summaries[i]))
            csv << "," << (*figure)["mean"].dump() << "," << (*figure)["sd"].dump();
        csv << "\n";
    }
    return csv.str();
}

std::string DrawSweep(const std::filesystem::path& dir, const std::string& title,
                      const Sweep& sweep, const std::vector<std::string>& figures) {
    std::string script = fmt::format(R"(set terminal pngcairo size 1600,1200 font "DejaVu Sans,9"
set output 'sweep.png'
set termoption noenhanced
set offsets 0.3, 0.3, 0, 0
set datafile separator ','
set datafile columnheaders
set key off
set grid
set xlabel "{0}"
set multiplot layout 4,4 title "{1}"
)",
                                     PlotText(sweep.key), PlotText(title));
    // Column 1 the value, 2 the games, then each figure's mean and standard deviation.
    for (size_t f = 0; f < figures.size(); ++f) {
        // Figure 0 has its mean in column 3 and its deviation in column 4, figure 1 in columns 5
        // and 6.
        const size_t mean = 3 + 2 * f;
        // Using row number 0 as x spaces the values evenly and lets them be non-numeric; column 1
        // only labels the ticks. The error bar is 1.96 * sd / sqrt(games), so a deviation of 10
        // over 100 games gives 1.96 either way.
        script += fmt::format(
            "set title \"{0}\"\nplot 'sweep.csv' using 0:{1}:(1.96 * ${2} / sqrt($2)):xtic(1) "
            "with yerrorlines lw 2 pt 7 lc rgb \"#3b7dd8\"\n",
            PlotText(figures[f]), mean, mean + 1);
    }
    script += "unset multiplot\n";
    // The script reads sweep.csv by its bare name, so that table has to be written before this
    // call.
    const std::filesystem::path file = dir / "sweep.gp";
    // An unwritable script throws, whereas trouble in gnuplot comes back as the returned text.
    if (!engine::AtomicFile::Write(file, script))
        throw std::runtime_error("cannot write " + file.string());
    return RunGnuplot(file);
}

}  // namespace Tile::SimApp
