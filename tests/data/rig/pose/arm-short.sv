Kel System Variable File
v1.00
1
2
 Results for frame 1
    Value      #   Description
    1.5707964 1
    1         2
