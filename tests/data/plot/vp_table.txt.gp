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
set key inside top left vertical Left reverse
set lmargin at screen 0.13
set rmargin at screen 0.96
set xrange [397:503]
set xtics autofreq norotate
set logscale y
set yrange [1999.999999998:50000.00000005001]
set ytics ('2×10³' 2000, '' 3000 1, '' 4000 1, '5×10³' 5000, '' 6000 1, '' 7000 1, '' 8000 1, '' 9000 1, '1×10⁴' 10000, '2×10⁴' 20000, '' 30000 1, '' 40000 1, '5×10⁴' 50000)
plot $p1s1 using 1:2 with linespoints pt 7 ps 0.7 title 'Tc of 500 K on the grid'
