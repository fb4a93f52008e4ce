#include "app/tilevo-sim/SimOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"

namespace Tile::SimApp {

namespace fs = std::filesystem;

namespace {

// Band shares come in buckets of a multiple of the tally's score step, at most this many of them.
constexpr int kMaxBuckets = 40;

void Write(const fs::path& file, const std::string& text) {
    if (!engine::AtomicFile::Write(file, text))
        throw std::runtime_error("cannot write " + file.string());
}

// Score buckets: the share of offers from each band, in at most kMaxBuckets buckets of a
// multiple of the tally's score step.
std::string BandShares(const Sim::SimTally& tally) {
    constexpr int kStep = Sim::SimTally::kScoreStep;
    const int bucketSize = kStep * (tally.TopOfferScore() / (kStep * kMaxBuckets) + 1);
    const size_t stepsPerBucket = static_cast<size_t>(bucketSize / kStep);
    std::vector<std::array<int64_t, Sim::kBands>> buckets;
    const auto& byScore = tally.OffersByScore();
    for (size_t step = 0; step < byScore.size(); ++step) {
        const size_t bucket = step / stepsPerBucket;
        if (bucket >= buckets.size()) buckets.resize(bucket + 1);
        for (size_t b = 0; b < Sim::kBands; ++b) buckets[bucket][b] += byScore[step][b];
    }
    std::ostringstream out;
    out << "# score";
    for (int b = 0; b < Sim::kBands; ++b) out << " band" << b;
    out << "\n";
    for (size_t bucket = 0; bucket < buckets.size(); ++bucket) {
        int64_t total = 0;
        for (int64_t c : buckets[bucket]) total += c;
        if (total == 0) continue;
        out << static_cast<int64_t>(bucket) * bucketSize;
        for (int64_t c : buckets[bucket])
            out << fmt::format(" {0:.4f}", static_cast<double>(c) / static_cast<double>(total));
        out << "\n";
    }
    return out.str();
}

// A round bin width for about `bins` bins up to top: 1, 2 or 5 times a power of ten.
double BinWidth(double top, int bins) {
    const double raw = top > bins ? top / bins : 1;
    const double mag = std::pow(10, std::floor(std::log10(raw)));
    return mag * (raw / mag > 5 ? 10 : (raw / mag > 2 ? 5 : (raw / mag > 1 ? 2 : 1)));
}

// The score histogram's bins of about 60: each row a bin's middle and its games (empty bins
// inside the range too).
std::string ScoreBins(const Sim::SimTally& tally) {
    int top = 0;
    for (const auto& [drops, score] : tally.DropsAndScores()) top = std::max(top, score);
    const double bin = BinWidth(top, 60);
    std::vector<int64_t> counts(static_cast<size_t>(std::floor(top / bin)) + 1);
    for (const auto& [drops, score] : tally.DropsAndScores())
        ++counts[static_cast<size_t>(std::floor(std::max(score, 0) / bin))];
    std::ostringstream out;
    out << "# bin_middle games\n";
    if (tally.Games() == 0) return out.str();
    for (size_t k = 0; k < counts.size(); ++k)
        out << fmt::format("{0} {1}\n", bin * static_cast<double>(k) + bin / 2.0, counts[k]);
    return out.str();
}

// Games by drops and score on a grid of about 50 x 50 bins, every cell a row (its middle and its
// games, NaN for none, which gnuplot leaves blank), a blank line after each column.
std::string DropsScoreBins(const Sim::SimTally& tally) {
    int topDrops = 0;
    int topScore = 0;
    for (const auto& [drops, score] : tally.DropsAndScores()) {
        topDrops = std::max(topDrops, drops);
        topScore = std::max(topScore, score);
    }
    const double dropBin = BinWidth(topDrops, 50);
    const double scoreBin = BinWidth(topScore, 50);
    const size_t columns = static_cast<size_t>(std::floor(topDrops / dropBin)) + 1;
    const size_t rows = static_cast<size_t>(std::floor(topScore / scoreBin)) + 1;
    std::vector<int64_t> counts(columns * rows);
    for (const auto& [drops, score] : tally.DropsAndScores())
        ++counts[static_cast<size_t>(std::floor(std::max(drops, 0) / dropBin)) * rows +
                 static_cast<size_t>(std::floor(std::max(score, 0) / scoreBin))];
    std::ostringstream out;
    out << "# drops score games\n";
    if (tally.Games() == 0) return out.str();
    for (size_t c = 0; c < columns; ++c) {
        for (size_t r = 0; r < rows; ++r) {
            const int64_t n = counts[c * rows + r];
            out << fmt::format("{0} {1} {2}\n", dropBin * static_cast<double>(c) + dropBin / 2,
                               scoreBin * static_cast<double>(r) + scoreBin / 2,
                               n > 0 ? std::to_string(n) : std::string("NaN"));
        }
        out << "\n";
    }
    return out.str();
}

// The figures of summary.json as markdown, for documents that quote a run.
std::string SummaryTable(const nlohmann::ordered_json& s) {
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

}  // namespace

std::string CheckOutputFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return fmt::format("cannot make the output folder {0}: {1}", dir.string(), ec.message());
    const fs::path probe = dir / ".tilevo-sim-probe";
    {
        std::ofstream out(probe);
        if (!out || !(out << "probe")) {
            return fmt::format("cannot write into the output folder {0}", dir.string());
        }
    }
    fs::remove(probe, ec);
    return {};
}

std::string GamesTableHeader(bool journey) {
    return std::string(
               "game,seed,phase,rate,start_board,score,drops,revives,offers,dead_offers,"
               "top_band,capped") +
           (journey ? ",level,won\n" : "\n");
}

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

PlotData MakePlotData(const Sim::SimTally& tally) {
    return {ScoreBins(tally), DropsScoreBins(tally), BandShares(tally)};
}

void WriteTables(const fs::path& dir, const nlohmann::ordered_json& summary, const PlotData& data,
                 const std::string& title) {
    Write(dir / "summary.json", summary.dump(2) + "\n");
    Write(dir / "summary.md", SummaryTable(summary));
    Write(dir / "score_bins.dat", data.scoreBins);
    Write(dir / "drops_score_bins.dat", data.dropsScoreBins);
    Write(dir / "band_share.dat", data.bandShares);
    // The three scripts, to redraw by hand from the files.
    std::string scripts;
    for (const std::string& script : PlotScripts(title)) scripts += script;
    Write(dir / "plots.gp", scripts);
}

void WriteLevelTable(const fs::path& dir, const std::vector<LevelRun>& runs) {
    std::ostringstream csv;
    csv << "level,id,target,games,wins,win_rate,drops_to_win_median\n";
    for (const LevelRun& r : runs) {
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
    for (char& ch : text)
        if (ch == '"' || ch == '\\' || ch == '`' || static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return text;
}

std::string RunGnuplot(const fs::path& script) {
    Gnuplot gnuplot(script.parent_path());
    const std::string problem = gnuplot.Draw("load '" + script.filename().string() + "'\n");
    return problem.empty() ? problem : fmt::format("{0}: {1}", script.string(), problem);
}

std::array<std::string, kPlots> PlotScripts(const std::string& title) {
    const std::string head =
        "set terminal pngcairo size 900,560 font \"DejaVu Sans,11\"\nset grid\n"
        "set key outside right top\n";
    const std::string text = PlotText(title);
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

void StartPlots(const std::string& title, const PlotData& data,
                std::array<std::unique_ptr<Gnuplot>, kPlots>& gnuplots) {
    const std::array<std::string, kPlots> scripts = PlotScripts(title);
    // The data goes with the script as a datablock, so that drawing need not wait for the files.
    const std::array<std::pair<const char*, const std::string*>, kPlots> files = {
        {{"score_bins.dat", &data.scoreBins},
         {"drops_score_bins.dat", &data.dropsScoreBins},
         {"band_share.dat", &data.bandShares}}};
    for (size_t k = 0; k < kPlots; ++k) {
        std::string script = scripts[k];
        const std::string quoted = fmt::format("'{0}'", files[k].first);
        for (size_t at = script.find(quoted); at != std::string::npos; at = script.find(quoted, at))
            script.replace(at, quoted.size(), "$data");
        gnuplots[k]->Send("$data << EOD\n" + *files[k].second + "EOD\n" + script);
    }
}

std::string FinishPlots(const fs::path& dir,
                        std::array<std::unique_ptr<Gnuplot>, kPlots>& gnuplots) {
    std::string problem;
    for (auto& gnuplot : gnuplots) {
        const std::string error = gnuplot->Wait();
        if (problem.empty() && !error.empty())
            problem = fmt::format("{0}: {1}", (dir / "plots.gp").string(), error);
    }
    return problem;
}

}  // namespace Tile::SimApp
