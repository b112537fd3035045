# cmake -DPCH=FILE -P pch_checksum.cmake: writes FILE.sum, the SHA-256 of the precompiled header
# FILE, which ccache hashes in place of FILE itself.
file(SHA256 "${PCH}" checksum)
file(WRITE "${PCH}.sum.new" "${checksum}\n")
file(RENAME "${PCH}.sum.new" "${PCH}.sum")
