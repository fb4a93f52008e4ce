# The score distributions of the four kinds of player on one chart (run by scripts/balance
# while the runs' drops_score.dat files are still there).
set terminal pngcairo size 900,560 font "DejaVu Sans,11"
set output 'phases.png'
set title "Classic scores by phase (greedy bot, shipped defaults)"
set xlabel "score"
set ylabel "share of games per 250 points"
set grid
set key top right
bin = 250
set xrange [0:25000]
stats 'novice/drops_score.dat' using 2 nooutput name "novice"
stats 'normal/drops_score.dat' using 2 nooutput name "normal"
stats 'easy/drops_score.dat' using 2 nooutput name "easy"
stats 'hard/drops_score.dat' using 2 nooutput name "hard"
share(n) = 1.0 / n
plot 'novice/drops_score.dat' using (bin * floor($2 / bin) + bin / 2.0):(share(novice_records)) smooth frequency with steps lw 2 title "novice", \
     'normal/drops_score.dat' using (bin * floor($2 / bin) + bin / 2.0):(share(normal_records)) smooth frequency with steps lw 2 title "normal", \
     'easy/drops_score.dat' using (bin * floor($2 / bin) + bin / 2.0):(share(easy_records)) smooth frequency with steps lw 2 title "easy phase", \
     'hard/drops_score.dat' using (bin * floor($2 / bin) + bin / 2.0):(share(hard_records)) smooth frequency with steps lw 2 title "hard phase"
