# fit report: RMS1P against Tc per grid, and % Pdev against temperature, from fit_report.rep
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,900 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: grid 1 (Tc [K], RMS1P [%])
$p1s1 << EOD
540 1.762
550 0.9739
560 0.2948
EOD

# Data of panel 1: grid 2 (Tc [K], RMS1P [%])
$p1s2 << EOD
542.5 1.563
545 1.365
547.5 1.168
EOD

# Data of panel 2: weight 1 (T [C], % Pdev)
$p2s1 << EOD
-90.58 -2.13
-66.04 0.868
-16.96 2.09
7.58 1.61
32.12 0.949
56.66 0.291
81.21 -0.264
105.75 -0.689
154.83 -1.23
179.37 -1.41
EOD

# Data of panel 2: weight 0 (T [C], % Pdev)
$p2s2 << EOD
-41.5 2.02
130.29 -0.998
EOD

set multiplot layout 2,1

# Panel 1: RMS1P [%] against Tc [K]
set title 'twelve points in three sets, two grids'
set xlabel 'Tc [K]'
set ylabel 'RMS1P [%]'
set grid
set key below center vertical maxrows 1
set lmargin at screen 0.13
set rmargin at screen 0.96
set xrange [539.4:560.6]
set xtics autofreq norotate
unset logscale y
set yrange [0.22144:1.83536]
set ytics autofreq
set format y '% h'
set arrow 1 from 545, graph 0 to 545, graph 1 nohead dashtype 2 lw 2 lc 'black'
plot $p1s1 using 1:2 with linespoints pt 7 ps 0.7 title 'grid 1', \
     $p1s2 using 1:2 with linespoints pt 7 ps 0.7 title 'grid 2', \
     1/0 with lines dashtype 2 lw 2 lc 'black' title 'chosen Tc = 545.000 K'
unset arrow 1

# Panel 2: % Pdev against T [C]
set title '% Pdev at Tc = 545.000 K (271.85 C), Pc = 21449 torr, om = 0.33040'
set xlabel 'T [C]'
set ylabel '% Pdev'
set grid
set key below center vertical maxrows 1
set lmargin at screen 0.13
set rmargin at screen 0.96
set xrange [-98.6785:187.4685]
set xtics autofreq norotate
unset logscale y
set yrange [-2.3409999999999997:2.3009999999999997]
set ytics autofreq
set format y '% h'
plot $p2s1 using 1:2 with points pt 7 ps 0.7 title 'weight 1', \
     $p2s2 using 1:2 with points pt 6 ps 0.9 title 'weight 0', \
     0 with lines dashtype 2 lc 'black' notitle
unset multiplot
