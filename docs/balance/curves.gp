# The journeys' curves against the reference players' measured win rates, level by level.
set terminal pngcairo size 1400,500
set output 'curves.png'
set xlabel 'level, journeys one after another'
set ylabel 'win rate'
set yrange [0:1.05]
set key outside right
plot "curves.dat" using 1:4 with lines lw 2 lc rgb 'black' title 'curve', \
     '' using 1:5 with points pt 7 ps 0.4 lc rgb '#d62728' title 'casual 0.3', \
     '' using 1:6 with points pt 7 ps 0.4 lc rgb '#1f77b4' title 'regular 0.6', \
     '' using 1:7 with points pt 7 ps 0.4 lc rgb '#2ca02c' title 'expert 0.9'
