# Hv table against temperature, from hv_table.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: t [F], Hv [BTU/lbm] and the number of each point's series: 1 n-Octane Hv in BTU/lbm
$p1 << EOD
77 157.375 1
167 144.16 1
257 130.377 1
347 114.099 1
EOD

# Panel 1: Hv [BTU/lbm] against t [F]
set title 'n-Octane Hv in BTU/lbm'
set xlabel 't [F]'
set ylabel 'Hv [BTU/lbm]'
set grid
set key inside bottom left vertical Left reverse
set lmargin at screen 0.13
set rmargin at screen 0.96
set xrange [68.9:355.1]
set xtics autofreq norotate
unset logscale y
set yrange [111.93520000000001:159.5388]
set ytics autofreq
set format y '% h'
plot $p1 using 1:($3 == 1 ? $2 : 1/0) with linespoints pt 7 ps 0.7 title 'n-Octane Hv in BTU/lbm'
