# samples FILE prints the samples of a 32-bit floating-point WAV file, one to a line. They follow the "data" header.
samples() {
    local header
    header=$(LC_ALL=C grep --text --only-matching --byte-offset --max-count=1 data "$1")
    LC_ALL=C od --address-radix=n --output-duplicates --format=f4 --width=4 --skip-bytes=$((${header%%:*} + 8)) "$1"
}
