# RMS, AAD and BIAS of each set and of all sets of a statistics file, from statistics.txt
# Made by zelta plot: every point below was computed by zelta. To restyle, edit
# this script and run:  gnuplot SCRIPT > DRAWING
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set encoding utf8

# Data of panel 1: RMS (set identifier, RMS, AAD and BIAS of the deviations)
$p1s1 << EOD
-0.26 1
0.74 2
1.74 3
2.74 4
3.74 0.559
5.24 2.259
EOD

# Data of panel 1: AAD (set identifier, RMS, AAD and BIAS of the deviations)
$p1s2 << EOD
0 1
1 2
2 3
3 4
4 0.5
5.5 1.833
EOD

# Data of panel 1: BIAS (set identifier, RMS, AAD and BIAS of the deviations)
$p1s3 << EOD
0.26 1
1.26 2
2.26 -3
3.26 4
4.26 0.5
5.76 0.8333
EOD

# Panel 1: RMS, AAD and BIAS of the deviations against set identifier
set title 'five sets'
set xlabel 'set identifier'
set ylabel 'RMS, AAD and BIAS of the deviations'
set grid
set key below center vertical maxrows 1
set lmargin at screen 0.13
set rmargin at screen 0.96
set xrange [-0.69:6.1899999999999995]
set xtics ('1' 0, '2' 1, '3' 2, '4' 3, '5' 4, 'all sets' 5.5) norotate
unset logscale y
set yrange [-3.35:4.35]
set ytics autofreq
set format y '% h'
plot $p1s1 using 1:2:(0.26) with boxes fill solid 0.75 border lc 'black' title 'RMS', \
     $p1s2 using 1:2:(0.26) with boxes fill solid 0.75 border lc 'black' title 'AAD', \
     $p1s3 using 1:2:(0.26) with boxes fill solid 0.75 border lc 'black' title 'BIAS'
