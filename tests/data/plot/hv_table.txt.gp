# Hv table against temperature, from hv_table.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: n-Octane Hv in BTU/lbm (t [F], Hv [BTU/lbm])
$p1s1 << EOD
77 157.375
167 144.16
257 130.377
347 114.099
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
plot $p1s1 using 1:2 with linespoints pt 7 ps 0.7 title 'n-Octane Hv in BTU/lbm'
