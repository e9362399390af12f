# VP deviations against temperature, from deviation.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: t [C], 100(Calc-Exp)/Exp [%] and the number of each point's series: 1 set 1, 2 set 2, 3 set -3, 4 set 90
$p1 << EOD
25 -2.3777 1
50 0.413155 1
75 0.405362 1
100 -0.13703 2
125 1e+06 2
150 -5.99212 3
175 -1.50382 4
EOD

# Panel 1: 100(Calc-Exp)/Exp [%] against t [C]
set title 'relative, with statistics'."\n".'RMS 3.78e+05, AAD 1.429e+05, BIAS 1.429e+05'
set xlabel 't [C]'
set ylabel '100(Calc-Exp)/Exp [%]'
set grid
set key below center vertical maxrows 1
set lmargin at screen 0.13
set rmargin at screen 0.96
set xrange [20.5:179.5]
set xtics autofreq norotate
unset logscale y
set yrange [-50006.291726:1050000.299606]
set ytics autofreq
set format y '%.1te%T'
plot $p1 using 1:($3 == 1 ? $2 : 1/0) with points pt 7 ps 0.7 title 'set 1', \
     $p1 using 1:($3 == 2 ? $2 : 1/0) with points pt 7 ps 0.7 title 'set 2', \
     $p1 using 1:($3 == 3 ? $2 : 1/0) with points pt 7 ps 0.7 title 'set -3', \
     $p1 using 1:($3 == 4 ? $2 : 1/0) with points pt 7 ps 0.7 title 'set 90', \
     0 with lines dashtype 2 lc 'black' notitle
