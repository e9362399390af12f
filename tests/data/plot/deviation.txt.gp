# VP deviations against temperature, from deviation.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: set 1 (t [C], 100(Calc-Exp)/Exp [%])
$p1s1 << EOD
25 -2.3777
50 0.413155
75 0.405362
EOD

# Data of panel 1: set 2 (t [C], 100(Calc-Exp)/Exp [%])
$p1s2 << EOD
100 -0.13703
125 1e+06
EOD

# Data of panel 1: set -3 (t [C], 100(Calc-Exp)/Exp [%])
$p1s3 << EOD
150 -5.99212
EOD

# Data of panel 1: set 90 (t [C], 100(Calc-Exp)/Exp [%])
$p1s4 << EOD
175 -1.50382
EOD

# Panel 1: 100(Calc-Exp)/Exp [%] against t [C]
set title 'relative, with statistics'."\n".'RMS 3.78e+05, AAD 1.429e+05, BIAS 1.429e+05 [%]'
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
plot $p1s1 using 1:2 with points pt 7 ps 0.7 title 'set 1', \
     $p1s2 using 1:2 with points pt 7 ps 0.7 title 'set 2', \
     $p1s3 using 1:2 with points pt 7 ps 0.7 title 'set -3', \
     $p1s4 using 1:2 with points pt 7 ps 0.7 title 'set 90', \
     0 with lines dashtype 2 lc 'black' notitle
