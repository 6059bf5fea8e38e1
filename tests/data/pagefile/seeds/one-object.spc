SaveVersion=2
ObjectType=1
JpgID=1
X1Str=0.1
