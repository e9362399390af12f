# per-set AAD and BIAS of a statistics file, from statistics.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: AAD (set identifier, AAD and BIAS)
$p1s1 << EOD
1 1
2 2
3 3
4 4
5 0.5
EOD

# Data of panel 1: BIAS (set identifier, AAD and BIAS)
$p1s2 << EOD
1 1
2 2
3 -3
4 4
5 0.5
EOD

# Panel 1: AAD and BIAS against set identifier
set title 'five sets'
set xlabel 'set identifier'
set ylabel 'AAD and BIAS'
set grid
set key outside right top
set offsets graph 0.03, graph 0.03, graph 0.05, graph 0.05
unset logscale y
set format y
set autoscale x
set autoscale y
plot $p1s1 using 1:2 with points pt 7 ps 0.7 title 'AAD', \
     $p1s2 using 1:2 with points pt 6 ps 0.9 title 'BIAS', \
     1.833 with lines dashtype 2 lc 'black' title 'AAD, all sets', \
     0.8333 with lines dashtype 3 lc 'black' title 'BIAS, all sets'
