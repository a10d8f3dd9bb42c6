# Writes OUT: the words of MAIN and RARE, one a line with CR LF, sorted, each once. The larger
# main word list is the built-in one and the rare words it leaves out, so only the rare ones are
# kept beside it and the two are put together at build time.
#
#   cmake -DMAIN=main.txt -DRARE=main-rare.txt -DOUT=main-large.txt -P merge-word-lists.cmake
file(STRINGS "${MAIN}" main)
file(STRINGS "${RARE}" rare)
set(words ${main} ${rare})
list(TRANSFORM words STRIP)
list(REMOVE_DUPLICATES words)
list(SORT words)
list(JOIN words "\r\n" text)
file(WRITE "${OUT}" "${text}\r\n")
