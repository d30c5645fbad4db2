namespace Desktop {}
