target_sources(content PRIVATE
  panels/UiKit.cpp
  panels/PanelClips.cpp
  panels/Panels.cpp
  panels/GameplayPanel.cpp
  panels/WinPanel.cpp
  panels/LosePanel.cpp
  panels/MenuPanel.cpp
  panels/ShopPanel.cpp
  panels/SettingsPanel.cpp
)
