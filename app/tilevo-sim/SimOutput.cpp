/*
 * Turns a run's results into the files of its output folder. Tables, summaries and gnuplot scripts
 * are built as text in memory and then handed to Write, which throws when a file cannot be
 * written. CheckOutputFolder and the gnuplot functions instead return the problem as text, empty
 * when there is none. The scripts name their data files without a folder, so gnuplot has to run
 * inside the output folder, and WriteLevelTable has to come before DrawWinRates, whose script
 * reads journey.csv.
 */
#include "app/tilevo-sim/SimOutput.h"

#include <array>
#include <fstream>
#include <future>
#include <sstream>

#include <fmt/format.h>

#include "app/tilevo-sim/Gnuplot.h"
#include "engine/platform/AtomicFile.h"

namespace Tile::SimApp {

namespace fs = std::filesystem;

namespace {

// Throws rather than returning false, so a failure on one of WriteTables' threads travels through
// its future to the caller.
void Write(const fs::path& file, const std::string& text) {
    if (!engine::AtomicFile::Write(file, text))
        throw std::runtime_error("cannot write " + file.string());
}

// The figures of summary.json as markdown, for documents that quote a run.
std::string SummaryTable(const nlohmann::ordered_json& s) {
    // Every key read below has to be in the summary: s is const, so operator[] cannot add a
    // missing one and such a lookup is undefined in nlohmann::json.
    std::ostringstream md;
    auto row = [&](const char* what, const nlohmann::ordered_json& d) {
        md << fmt::format("| {0} | {1} | {2} | {3} | {4} | {5} | {6} |\n", what, d["mean"].dump(),
                          d["median"].dump(), d["p10"].dump(), d["p90"].dump(), d["max"].dump(),
                          d["sd"].dump());
    };
    md << "| | mean | median | p10 | p90 | max | sd |\n|---|---|---|---|---|---|---|\n";
    row("score", s["score"]);
    row("drops", s["drops"]);
    row("filled cells at a dead end", s["dead_end_filled_cells"]);
    md << "\n| band | share of offers | offers with no placeable shape | offers with an "
          "unplaceable shape |\n|---|---|---|---|\n";
    // The bands come from the first object and index the other two, so all three need the same
    // band keys. A share of 0.254 is printed as 25.4 %.
    for (const auto& [band, share] : s["offer_share_by_band"].items())
        md << fmt::format("| {0} | {1:.1f} % | {2} | {3} |\n", band, share.get<double>() * 100,
                          s["dead_offers_by_band"][band].dump(),
                          s["unplaceable_offers_by_band"][band].dump());
    md << fmt::format(
        "\n{0} games, {1} offers, {2} revives used, {3} games stopped by the drop "
        "cap.\n",
        s["games"].dump(), s["offers"].dump(), s["revives_used"].dump(), s["capped_games"].dump());
    return md.str();
}

// The scripts that draw the plots from the tables, for plots.gp.
std::array<std::string, 3> PlotScripts(const std::string& title) {
    // Every script starts with this head, but joined in plots.gp they run in one gnuplot session,
    // where settings last until changed. The band plot's y range of 0 to 1 would squeeze a plot
    // placed after it.
    const std::string head =
        "set terminal pngcairo size 900,560 font \"DejaVu Sans,11\"\nset grid\n"
        "set key outside right top\n";
    const std::string text = PlotText(title);
    // The scripts are fmt format strings, so a literal brace added to one has to be doubled. In
    // the band plot, columns 2 to 6 of band_share.dat are bands 0 to 4, hence b - 2 in the key,
    // and column 1 labels the bars.
    return {head + fmt::format(R"(set output 'score_histogram.png'
set title "Scores: {0}"
set xlabel "score"
set ylabel "games"
set style fill solid 0.8 border -1
set boxwidth 0.9 relative
plot 'score_bins.dat' using 1:2 with boxes lc rgb "#3b7dd8" notitle
)",
                               text),
            head + fmt::format(R"(set output 'drops_vs_score.png'
set title "Drops against score: {0}"
set xlabel "drops"
set ylabel "score"
set cblabel "games"
set logscale cb
set palette defined (0 "#c6dbef", 1 "#3b7dd8", 2 "#08306b")
plot 'drops_score_bins.dat' using 1:2:3 with image notitle
)",
                               text),
            head + fmt::format(R"(set output 'band_vs_score.png'
set title "Offer band against score: {0}"
set xlabel "score when the offer is made"
set ylabel "share of offers"
set yrange [0:1]
set style data histograms
set style histogram rowstacked
set style fill solid 0.9 border -1
set boxwidth 0.9 relative
set xtics rotate by -60 font ",8"
plot for [b=2:6] 'band_share.dat' using b:xtic(stringcolumn(1)) title sprintf("band %d", b - 2)
)",
                               text)};
}

}  // namespace

// Creates missing parent folders too; a folder that already exists is no error. An empty string
// means that the folder can be used.
std::string CheckOutputFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return fmt::format("cannot make the output folder {0}: {1}", dir.string(), ec.message());
    const fs::path probe = dir / ".tilevo-sim-probe";
    {
        // The block closes the probe before it is removed, which Windows needs, as it does not
        // delete a file that is open in this way.
        std::ofstream out(probe);
        if (!out || !(out << "probe")) {
            return fmt::format("cannot write into the output folder {0}", dir.string());
        }
    }
    // A failed removal lands in ec and is ignored: the folder has proved writable by then.
    fs::remove(probe, ec);
    return {};
}

std::string GamesTableHeader(bool journey) {
    return std::string(
               "game,seed,phase,rate,start_board,score,drops,revives,offers,dead_offers,"
               "top_band,capped") +
           (journey ? ",level,won\n" : "\n");
}

// The twelve fields follow GamesTableHeader's order, and a level above 0 adds the two that its
// journey form names, so header and rows have to be changed together. The dead offers are summed
// over the bands.
std::string GameRow(int index, const Sim::GameRecord& g, int level) {
    int dead = 0;
    for (int d : g.deadByBand) dead += d;
    std::string row = fmt::format("{0},{1},{2},{3:.4f},{4},{5},{6},{7},{8},{9},{10},{11}", index,
                                  g.seed, Sim::PhaseName(g.phase), g.rate, g.startBoard, g.score,
                                  g.drops, g.revives, g.offers, dead, g.topBand, g.capped ? 1 : 0);
    if (level > 0) row += fmt::format(",{0},{1}", level, g.won ? 1 : 0);
    row += "\n";
    return row;
}

void WriteTables(const fs::path& dir, const nlohmann::ordered_json& summary, const PlotBins& bins,
                 const std::string& title) {
    // The three scripts, to redraw by hand from the files.
    std::string scripts;
    for (const std::string& script : PlotScripts(title)) scripts += script;
    const std::array<std::pair<const char*, std::string>, 6> files = {
        {{"summary.json", summary.dump(2) + "\n"},
         {"summary.md", SummaryTable(summary)},
         {"score_bins.dat", ScoreBinsTable(bins)},
         {"drops_score_bins.dat", DropsScoreTable(bins)},
         {"band_share.dat", BandShareTable(bins)},
         {"plots.gp", std::move(scripts)}}};
    // Each file waits on the disk's sync far longer than it takes to make, so they are written
    // at once; get() passes on the first failure once all are done.
    std::vector<std::future<void>> writes;
    // The threads hold references to the texts in files. If a get() throws, writes is destroyed
    // before files, and the destructor of a future from std::async waits for its thread, so the
    // texts outlive every write.
    for (const auto& [name, text] : files)
        writes.push_back(std::async(std::launch::async, Write, dir / name, std::cref(text)));
    for (auto& w : writes) w.get();
}

void WriteLevelTable(const fs::path& dir, const std::vector<LevelRun>& runs) {
    std::ostringstream csv;
    // DrawWinRates plots column 1 against column 6, level and win_rate, so a column added before
    // win_rate has to be matched there.
    csv << "level,id,target,games,wins,win_rate,drops_to_win_median\n";
    for (const LevelRun& r : runs) {
        // A level with things to collect shows those instead of its score. They are joined by
        // spaces as COUNTxITEM, because a comma would split the CSV field.
        std::string target = fmt::format("score {0}", r.data.targetScore);
        if (!r.data.collects.empty()) {
            target = "collect";
            for (const auto& [item, count] : r.data.collects)
                target += fmt::format(" {0}x{1}", count, item);
        }
        csv << fmt::format("{0},{1},{2},{3},{4},{5:.4f},{6}\n", r.level, r.data.id, target,
                           r.result.games, r.result.wins, r.result.winRate,
                           r.result.dropsToWin.median);
    }
    Write(dir / "journey.csv", csv.str());
}

// In the script, "every ::1" skips the header row of journey.csv. A script that cannot be written
// throws, while gnuplot's own problem is returned.
std::string DrawWinRates(const fs::path& dir, const std::string& title) {
    const std::string script =
        fmt::format(R"(set terminal pngcairo size 900,480 font "DejaVu Sans,11"
set output 'win_rate.png'
set datafile separator ','
set title "Win rate per level: {0}"
set xlabel "level"
set ylabel "win rate"
set yrange [0:1.05]
set grid
set key off
plot 'journey.csv' using 1:6 every ::1 with linespoints lw 2 pt 7 lc rgb "#3b7dd8"
)",
                    PlotText(title));
    const fs::path file = dir / "win_rate.gp";
    Write(file, script);
    return RunGnuplot(file);
}

std::string PlotText(std::string text) {
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed, count as
    // below 0x20 and be blanked.
    for (char& ch : text)
        if (ch == '"' || ch == '\\' || ch == '`' || static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return text;
}

std::string RunGnuplot(const fs::path& script) {
    Gnuplot gnuplot(script.parent_path());
    // Gnuplot works in the script's folder, so the bare file name is enough to load it.
    const std::string problem = gnuplot.Draw("load '" + script.filename().string() + "'\n");
    return problem.empty() ? problem : fmt::format("{0}: {1}", script.string(), problem);
}

}  // namespace Tile::SimApp
