# Where an install puts the game: the layout of a Debian game, relative to the
# prefix (/usr for the package, /usr/local by default, or `--prefix DIR`).
#
#   games/skyport, games/skyport-rooms          the programs
#   share/games/skyport/                        the content (data/ of the source tree)
#   share/applications/skyport.desktop          the desktop entry
#   share/icons/hicolor/<N>x<N>/apps/skyport.png the icon
#   share/man/man6/skyport.6, skyport-rooms.6   the manual pages (section 6: games)
#   share/doc/skyport/                          README, the room server's systemd unit as an example
#
# Saves and the log never go under the prefix: they live in the player's
# $XDG_DATA_HOME/skyport (app/CommandLine.h).
set(SKYPORT_INSTALL_BINDIR games)
set(SKYPORT_INSTALL_DATADIR share/games/skyport)
set(SKYPORT_INSTALL_DOCDIR share/doc/skyport)
# The game finds its content by this path from its own folder, so an installed
# tree can be moved or unpacked anywhere.
file(RELATIVE_PATH SKYPORT_INSTALLED_DATA_DIR "/prefix/${SKYPORT_INSTALL_BINDIR}" "/prefix/${SKYPORT_INSTALL_DATADIR}")

set(dist ${PROJECT_SOURCE_DIR}/dist)
install(FILES ${dist}/skyport.desktop DESTINATION share/applications)
foreach(size 48 64 128 256)
  install(FILES ${dist}/icons/skyport-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME skyport.png)
endforeach()
install(FILES ${dist}/man/skyport.6 ${dist}/man/skyport-rooms.6 DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${SKYPORT_INSTALL_DOCDIR})
install(FILES ${dist}/systemd/skyport-rooms.service ${dist}/systemd/skyport-rooms.default
        DESTINATION ${SKYPORT_INSTALL_DOCDIR}/examples)
unset(dist)
