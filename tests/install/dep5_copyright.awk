# Checks a Debian copyright file in the machine-readable format, which lintian does not read in a
# binary package: prints one line for each fault found, nothing when it is sound.
# Usage: awk -f dep5_copyright.awk FILE
# Paragraphs are separated by blank lines. A licence named without its text in a Files paragraph
# needs a stand-alone License paragraph with the text, or a text in /usr/share/common-licenses.
BEGIN { RS = ""; FS = "\n" }
NR == 1 {
    format = "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/?$"
    if ($1 !~ format)
        print "the first paragraph has no Format line"
    next
}
{
    files = 0; holder = 0; name = ""; text = 0
    for (i = 1; i <= NF; i++) {
        if ($i ~ /^Files:/) files = 1
        else if ($i ~ /^Copyright:/) holder = 1
        else if ($i ~ /^License:/) {
            name = $i
            sub(/^License: */, "", name)
            text = (i < NF && $(i + 1) ~ /^ /)  # the text follows on indented lines
        }
    }
    if (name == "") { print "paragraph " NR " names no licence"; next }
    if (files) {
        if (!holder) print "paragraph " NR " names no copyright holder"
        if (!text) used[name] = NR
    }
    else if (text) defined[name] = 1
    else print "the licence " name " has no text"
}
END {
    for (name in used)
        if (!(name in defined) && system("test -f /usr/share/common-licenses/" name) != 0)
            print "the licence " name " (paragraph " used[name] ") has no text"
}
