Kel System Variable File
v1.00
2
3
 Results for frame 1
    Value      #   Description
    1.5707964 1
    1         2
    5         3
 Results for frame 2
    Value      #   Description
    0         1
    0         2
    0         3
