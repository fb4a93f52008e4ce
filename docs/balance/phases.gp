# The score distributions of the four kinds of player on one chart (run by scripts/balance
# while the runs' games.csv files are still there; the score is column 6).
set terminal pngcairo size 900,560 font "DejaVu Sans,11"
set output 'phases.png'
set title "Classic scores by phase (greedy bot, shipped defaults)"
set xlabel "score"
set ylabel "share of games per 250 points"
set grid
set key top right
bin = 250
set xrange [0:25000]
set datafile separator ','
stats 'novice/games.csv' every ::1 using 6 nooutput name "novice"
stats 'normal/games.csv' every ::1 using 6 nooutput name "normal"
stats 'easy/games.csv' every ::1 using 6 nooutput name "easy"
stats 'hard/games.csv' every ::1 using 6 nooutput name "hard"
share(n) = 1.0 / n
plot 'novice/games.csv' every ::1 using (bin * floor($6 / bin) + bin / 2.0):(share(novice_records)) smooth frequency with steps lw 2 title "novice", \
     'normal/games.csv' every ::1 using (bin * floor($6 / bin) + bin / 2.0):(share(normal_records)) smooth frequency with steps lw 2 title "normal", \
     'easy/games.csv' every ::1 using (bin * floor($6 / bin) + bin / 2.0):(share(easy_records)) smooth frequency with steps lw 2 title "easy phase", \
     'hard/games.csv' every ::1 using (bin * floor($6 / bin) + bin / 2.0):(share(hard_records)) smooth frequency with steps lw 2 title "hard phase"
