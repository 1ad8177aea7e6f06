# The demo form, as the demo saves it.
form DemoForm
  Caption = String "daDariDoza demo"
  ClientWidth = Long 6300
  ClientHeight = Long 3900
  control Panel1 VandrelDADariDoza.DemoPanel
    Left = Long 120
    Top = Long 120
    Width = Long 3900
    Height = Long 3660
    Caption = String "Fruit"
    SelectedRow = Long 3
  end
  control Text1 VandrelDADariDoza.TextBox
    Left = Long 4140
    Top = Long 450
    Width = Long 2040
    Height = Long 330
  end
end
