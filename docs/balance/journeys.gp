# The win rate of every level along each journey, score levels and collect levels apart, by a
# player who drops shapes at random (run by scripts/balance from the runs' journey.csv files).
set terminal pngcairo size 1100,820 font "DejaVu Sans,10"
set output 'journeys.png'
set datafile separator ','
set yrange [0:1.05]
set grid
set multiplot layout 3,2
score(col) = strcol(3)[1:5] eq "score" ? column(col) : NaN
collect(col) = strcol(3)[1:5] eq "score" ? NaN : column(col)
do for [j=1:6] {
  set title sprintf("journey %d, random drops", j)
  set xlabel "level"
  set ylabel "win rate"
  set key above horizontal samplen 1
  file = sprintf('journey-%d-random/journey.csv', j)
  plot file using 1:(score(6)) every ::1 with points pt 7 ps 0.6 lc rgb "#3b7dd8" title "score levels", \
       file using 1:(collect(6)) every ::1 with points pt 5 ps 0.5 lc rgb "#d9822b" title "collect levels"
}
unset multiplot
