# VP table against temperature, from vp_table.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: Tc of 500 K on the grid (t [K], Pres [torr])
$p1s1 << EOD
400 4399.05
425 7307.75
450 11459.1
475 17185.4
500 25000
EOD

# Panel 1: Pres [torr] against t [K]
set title 'Tc of 500 K on the grid'
set xlabel 't [K]'
set ylabel 'Pres [torr]'
set grid
set key outside right top
set offsets graph 0.03, graph 0.03, graph 0.05, graph 0.05
set logscale y
set format y '%g'
set autoscale x
set autoscale y
plot $p1s1 using 1:2 with linespoints pt 7 ps 0.7 title 'Tc of 500 K on the grid'
